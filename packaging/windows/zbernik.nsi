; The installer of Zbernik for Windows, for the current user, in Slovak. tools/windows package makes it
; with these definitions:
;   VERSION  the program's version
;   FILES    the folder of the files to install, as in the zip
;   LIST     an include file of the files below FILES, a line `!insertmacro ZbernikFile "\sub" "name"`
;            for each file ("" for those of FILES itself) and `!insertmacro ZbernikFolder "\sub"` for
;            each subfolder, deepest first
;   ICON     the programs' icon, also the installer's and the uninstaller's
;   OUTFILE  the installer to make
; The programs are 64-bit only; so is the installer, which wine64 runs without a 32-bit Wine.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zbernik"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Zbernik.lnk"
; The download cache: the programs' generic cache folder, "zbernik" in it.
!define CACHE "$LOCALAPPDATA\cache\zbernik"

Name "Zbernik"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Zbernik"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include "LogicLib.nsh"
!include "MUI2.nsh"
!define MUI_ABORTWARNING
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Slovak"


Section
    SetShellVarContext current
    !macro ZbernikFile FOLDER NAME
        SetOutPath "$INSTDIR${FOLDER}"
        File "${FILES}${FOLDER}\${NAME}"
    !macroend
    !macro ZbernikFolder FOLDER
    !macroend
    !include "${LIST}"
    !macroundef ZbernikFile
    !macroundef ZbernikFolder

    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\zbernik.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zbernik"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zbernik.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Not while a program of Zbernik runs: each holds the mutex "Local\Zbernik" for its life.
Function un.onInit
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\Zbernik") p .r0'
    ${If} $0 P<> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_OK|MB_ICONEXCLAMATION "Zbernik je spustený. Zatvorte ho a odinštalujte ho znova." /SD IDOK
        Abort
    ${EndIf}
FunctionEnd

; Removes only what the installer put there, and the download cache with what it holds for a later
; download: a folder that the user chose keeps his own files.
Section "Uninstall"
    SetShellVarContext current
    !macro ZbernikFile FOLDER NAME
        Delete "$INSTDIR${FOLDER}\${NAME}"
    !macroend
    !macro ZbernikFolder FOLDER
        RMDir "$INSTDIR${FOLDER}"
    !macroend
    !include "${LIST}"

    ; An uninstaller that runs in place (_?=) cannot remove itself, nor therefore its folder.
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    RMDir /r "${CACHE}"
SectionEnd
