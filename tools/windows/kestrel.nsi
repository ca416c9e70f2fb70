; The Kestrel installer: for the current user, without administrator rights,
; in Korean. Made by tools/windows/package, which passes
;   PROGRAM_DIR  the program folder to install, as the portable zip holds it
;   FILE_LIST    an include file of the folder's files (Install_Files, Remove_Files)
;   VERSION      the version shown, such as 1.00
;   OUTFILE      the installer to write
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "${FILE_LIST}"

!define PRODUCT "Kestrel"
!define SHORTCUT "Kestrel 성경구절 게임"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrel"
!define USER_DATA "$APPDATA\QVD\Kestrel"
!define USER_SETTINGS "Software\QVD\Kestrel"
!define USER_CACHE "$LOCALAPPDATA\QVD\Kestrel\cache" ; pictures as the program rendered them
!define SET_TYPE "Kestrel.VerseSet"
!define SET_CLASSES "Software\Classes"

Name "${SHORTCUT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kestrel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "QVD"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1042 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1042 "CompanyName" "QVD"
VIAddVersionKey /LANG=1042 "FileDescription" "${SHORTCUT} 설치 프로그램"
VIAddVersionKey /LANG=1042 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "LegalCopyright" "Copyright 2026 QVD"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\kestrel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "지금 ${SHORTCUT} 시작하기"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PROGRAM_DIR}\NOTICES.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Korean"

Section "${SHORTCUT}" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    !insertmacro Install_Files
    ; Installed: the verses live in the user's own data folder, never here,
    ; so a newer version installed over this one cannot touch them.
    FileOpen $0 "$INSTDIR\Kestrel.installed" w
    FileClose $0
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\kestrel.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${SHORTCUT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kestrel.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "QVD"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; A verse set (.kvset) opens in Kestrel when double-clicked: registered
    ; for this user only, so no administrator is needed.
    WriteRegStr HKCU "${SET_CLASSES}\.kvset" "" "${SET_TYPE}"
    WriteRegStr HKCU "${SET_CLASSES}\${SET_TYPE}" "" "Kestrel 구절 모음"
    WriteRegStr HKCU "${SET_CLASSES}\${SET_TYPE}\DefaultIcon" "" "$INSTDIR\kestrel.exe,0"
    WriteRegStr HKCU "${SET_CLASSES}\${SET_TYPE}\shell\open\command" "" '"$INSTDIR\kestrel.exe" "%1"'

    SetDetailsPrint none ; GetSize reports its sums in English
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    SetDetailsPrint both
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "바탕 화면 바로 가기" SectionDesktop
    CreateShortcut "$DESKTOP\${SHORTCUT}.lnk" "$INSTDIR\kestrel.exe"
SectionEnd

Section "un.${SHORTCUT}" SectionUninstallProgram
    SectionIn RO
    !insertmacro Remove_Files
    Delete "$INSTDIR\Kestrel.installed"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
    Delete "$DESKTOP\${SHORTCUT}.lnk"
    RMDir /r "${USER_CACHE}"
    RMDir "$LOCALAPPDATA\QVD\Kestrel"
    RMDir "$LOCALAPPDATA\QVD"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SET_CLASSES}\${SET_TYPE}"
    ReadRegStr $0 HKCU "${SET_CLASSES}\.kvset" ""
    StrCmp $0 "${SET_TYPE}" 0 +2 ; another program may have taken the extension since
        DeleteRegKey HKCU "${SET_CLASSES}\.kvset"
SectionEnd

; The user's own work stays unless they ask.
Section /o "un.내 구절과 기록도 지우기" SectionUninstallData
    RMDir /r "${USER_DATA}"
    RMDir "$APPDATA\QVD"
    DeleteRegKey HKCU "${USER_SETTINGS}"
    DeleteRegKey /ifempty HKCU "Software\QVD"
SectionEnd
