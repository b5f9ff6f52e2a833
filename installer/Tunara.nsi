; The installer and its uninstaller. scripts/package makes it with:
;   VERSION      the project's version
;   SOURCE       the distribution folder to install (Tunara.exe and its folders)
;   OUTFILE      the setup program to write
;   FILES        an include file that deletes every file and folder of SOURCE
;   SIZE_KB      the installed size, for the uninstall entry
Unicode true
!include "LogicLib.nsh"

!define PRODUCT "Vexa SSD Brisko"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tunara"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES32\Tunara"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "Tunara"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Tunara.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tunara"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tunara.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; A running program would take the restore for a second start and end at once.
  FindWindow $0 "" "${PRODUCT}"
  ${If} $0 <> 0
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is running. Close it, then start the uninstall again." /SD IDOK
    Abort
  ${EndIf}

  MessageBox MB_YESNO|MB_ICONQUESTION "Put every Windows setting ${PRODUCT} changed back to its Windows default before removing it?" /SD IDYES IDNO keep_settings
    ClearErrors
    ExecWait '"$INSTDIR\Tunara.exe" -default' $1
    ${If} ${Errors}
      MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} could not be started to restore the Windows defaults. The uninstall goes on." /SD IDOK
    ${ElseIf} $1 <> 0
      MessageBox MB_OK|MB_ICONEXCLAMATION "Some Windows defaults could not be restored (exit code $1). What failed is listed in $INSTDIR\Tunara-default.log, which stays. The uninstall goes on." /SD IDOK
    ${EndIf}
  keep_settings:

  !include "${FILES}"
  ; What the program itself leaves beside it: the optimized marker. A failure
  ; log stays for the user to read, and with it the folder.
  Delete "$INSTDIR\Z2E.flag"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
