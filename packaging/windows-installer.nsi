; The Windows installer: puts the screensaver, its read-me and its licence into the user's own
; programs folder, where the settings file beside the module can be written, makes it the user's
; screensaver and registers an uninstaller. It runs with the user's own rights and writes nothing
; outside the user's profile and HKCU, so that any user can install it without asking anyone.
; makensis -DVERSION=1.0.0 -DARCH=x86 -DSTAGE=<folder of the zip's files> -DICON=flock.ico
;     -DOUTFILE=flock-1.0.0-setup.exe windows-installer.nsi
; ARCH x64 makes the same installer for the 64-bit build of the screensaver, which runs under
; 64-bit Wine where a machine runs no 32-bit code; users get the x86 one.

!if ${ARCH} == x64
    Target amd64-unicode
!else
    Target x86-unicode
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PUBLISHER "Flock screensaver project"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Flock"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Flock screensaver"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Flock"
; An upgrade goes where the earlier version went, so the settings saved there stay in use.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" InstallLocation
RequestExecutionLevel user
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Flock ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Install the Flock screensaver"
!define MUI_WELCOMEPAGE_TEXT "This puts Flock ${VERSION} into a folder of your own and makes it \
    your screensaver.$\r$\n$\r$\nIt is installed for you alone and needs no administrator rights. \
    If you have saved settings from an earlier version, they are kept.$\r$\n$\r$\n\
    Press Next to go on."
!insertmacro MUI_PAGE_WELCOME

!define MUI_PAGE_HEADER_TEXT "Licence"
!define MUI_PAGE_HEADER_SUBTEXT "The terms under which Flock is shared."
!define MUI_LICENSEPAGE_TEXT_TOP "Flock is free software: you may use, copy and share it."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "These are the terms. You need not accept them to use Flock; \
    press Next to go on."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"

!define MUI_DIRECTORYPAGE_TEXT_TOP "Flock goes into this folder. Your settings are kept in a file \
    beside it, so choose a folder that you may write to."
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "Flock is your screensaver now"
!define MUI_FINISHPAGE_TEXT "Flock is installed and chosen as your screensaver. In the \
    screensaver settings, Settings... opens its own settings and Preview shows it.$\r$\n$\r$\n\
    To remove it, choose Flock in the list of installed programs."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Open the screensaver settings"
!define MUI_FINISHPAGE_RUN_FUNCTION openScreensaverSettings
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "This removes Flock from this folder. You will be asked \
    whether to keep your saved settings."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE English

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "Flock screensaver setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} OriginalFilename "flock-${VERSION}-setup.exe"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "Flock screensaver"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"

Function openScreensaverSettings
    Exec '"$SYSDIR\control.exe" desk.cpl,,@screensaver'
FunctionEnd

; The settings file flock.cfg is never among the files written here, so an upgrade keeps it.
Section
    SetOutPath "$INSTDIR"
    File "${STAGE}/flock.scr"
    File "${STAGE}/README.txt"
    File "${STAGE}/LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The timeout stays as the user set it.
    WriteRegStr HKCU "${DESKTOP_KEY}" SCRNSAVE.EXE "$INSTDIR\flock.scr"
    WriteRegStr HKCU "${DESKTOP_KEY}" ScreenSaveActive 1

    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "Flock screensaver"
    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\flock.scr,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; The screensaver is switched off only while it is still the chosen one: the user may have
; chosen another since. The settings dialog of Windows may have stored the short form of the
; path, so that form counts too.
Function un.forgetChosenScreensaver
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" SCRNSAVE.EXE
    GetFullPathName /SHORT $1 "$INSTDIR\flock.scr"
    ${If} $0 == ""
        Return
    ${EndIf}
    ${If} $0 == "$INSTDIR\flock.scr"
    ${OrIf} $0 == $1
        DeleteRegValue HKCU "${DESKTOP_KEY}" SCRNSAVE.EXE
        WriteRegStr HKCU "${DESKTOP_KEY}" ScreenSaveActive 0
    ${EndIf}
FunctionEnd

Section Uninstall
    Call un.forgetChosenScreensaver
    Delete "$INSTDIR\flock.scr"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    ${If} ${FileExists} "$INSTDIR\flock.cfg"
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Delete your saved Flock settings \
            (flock.cfg) too?$\r$\n$\r$\nChoose No to keep them for a later install." \
            /SD IDNO IDNO keepSettings
        Delete "$INSTDIR\flock.cfg"
        keepSettings:
    ${EndIf}
    ; Only an empty folder is removed: anything else the user put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
