# Build settings of the download service a deployment talks to: the hosts of its two instances and
# of the maker's web sites, and the CA certificate trusted besides the system's trust store.

# By default both instances are the local download service (tools/brumo-demo), which serves the
# Czech and the Slovak paths on one port.
set(zbernik_local_brumo_host "localhost:8443")
set(ZBERNIK_BRUMO_CZ_HOST "${zbernik_local_brumo_host}" CACHE STRING "Host (and port) of the Czech download service")
set(ZBERNIK_BRUMO_SK_HOST "${zbernik_local_brumo_host}" CACHE STRING "Host (and port) of the Slovak download service")
set(ZBERNIK_WEBSITE_CZ_HOST "www.example.cz" CACHE STRING "Host of the maker's Czech web site")
set(ZBERNIK_WEBSITE_SK_HOST "www.example.sk" CACHE STRING "Host of the maker's Slovak web site")
# The hosts become parts of URLs and C++ text literals: a host name or a bracketed IPv6 address,
# optionally with a port, and nothing else.
foreach(setting ZBERNIK_BRUMO_CZ_HOST ZBERNIK_BRUMO_SK_HOST ZBERNIK_WEBSITE_CZ_HOST ZBERNIK_WEBSITE_SK_HOST)
  if(NOT ${setting} MATCHES "^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]+)?$")
    message(FATAL_ERROR "${setting} must be a host with an optional port, not '${${setting}}'")
  endif()
endforeach()

# The extra CA: while both instances are the local download service, the CA it makes in its default
# state folder for the user who configures the build; otherwise none, so that a build for the maker's
# hosts never trusts a builder's own CA. A value given explicitly stays; the default follows the hosts
# when they change later.
set(zbernik_extra_ca_file_default "")
if(ZBERNIK_BRUMO_CZ_HOST STREQUAL zbernik_local_brumo_host AND ZBERNIK_BRUMO_SK_HOST STREQUAL zbernik_local_brumo_host)
  if(DEFINED ENV{XDG_DATA_HOME} AND NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
    set(zbernik_extra_ca_file_default "$ENV{XDG_DATA_HOME}/zbernik/brumo-demo/ca.pem")
  else()
    set(zbernik_extra_ca_file_default "$ENV{HOME}/.local/share/zbernik/brumo-demo/ca.pem")
  endif()
endif()
if(NOT DEFINED CACHE{ZBERNIK_EXTRA_CA_FILE}
   OR (DEFINED CACHE{ZBERNIK_EXTRA_CA_FILE_DEFAULT} AND ZBERNIK_EXTRA_CA_FILE STREQUAL ZBERNIK_EXTRA_CA_FILE_DEFAULT))
  set(ZBERNIK_EXTRA_CA_FILE "${zbernik_extra_ca_file_default}"
    CACHE FILEPATH "A CA certificate trusted besides the system's trust store (empty: none)" FORCE)
endif()
set(ZBERNIK_EXTRA_CA_FILE_DEFAULT "${zbernik_extra_ca_file_default}" CACHE INTERNAL "The default the extra CA had")
if(ZBERNIK_EXTRA_CA_FILE MATCHES "[\"\\\\]")
  message(FATAL_ERROR "ZBERNIK_EXTRA_CA_FILE must not hold quotes or backslashes, not '${ZBERNIK_EXTRA_CA_FILE}'")
endif()
