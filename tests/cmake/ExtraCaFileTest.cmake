# The default of ZBERNIK_EXTRA_CA_FILE through configurations one after another, as a builder makes
# them: the local download service's CA only while both service hosts are the local ones, a value of
# one's own whatever the hosts.
# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P ExtraCaFileTest.cmake

set(local_ca "/home/builder/data/zbernik/brumo-demo/ca.pem")
file(REMOVE_RECURSE "${WORK_DIR}")

# configure(<build folder> <expected extra CA> [-D settings...])
function(configure build expected)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=/home/builder/data
            ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/cmake/ServiceSettingsProbe" -B "${WORK_DIR}/${build}"
            "-DZBERNIK_SOURCE_DIR=${SOURCE_DIR}" ${ARGN}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Configuring ${build} with '${ARGN}' failed: ${errors}")
  endif()
  file(READ "${WORK_DIR}/${build}/extra-ca-file.txt" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${build} with '${ARGN}': extra CA '${actual}', expected '${expected}'")
  endif()
endfunction()

configure(a "${local_ca}")
configure(a "" -DZBERNIK_BRUMO_SK_HOST=brumo.example.sk)
configure(a "" -DZBERNIK_BRUMO_SK_HOST=localhost:8443 -DZBERNIK_BRUMO_CZ_HOST=localhost:9443)
configure(a "${local_ca}" -DZBERNIK_BRUMO_CZ_HOST=localhost:8443)
configure(a "/etc/ssl/maker.pem" -DZBERNIK_EXTRA_CA_FILE=/etc/ssl/maker.pem)
configure(a "/etc/ssl/maker.pem" -DZBERNIK_BRUMO_SK_HOST=brumo.example.sk)
configure(b "" -DZBERNIK_EXTRA_CA_FILE=)
configure(b "" -DZBERNIK_BRUMO_SK_HOST=brumo.example.sk)
configure(c "${local_ca}" -DZBERNIK_BRUMO_CZ_HOST=brumo.example.cz -DZBERNIK_EXTRA_CA_FILE=${local_ca})
