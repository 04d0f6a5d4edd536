; Per-user setup of Tolvane and Orvina: no administrator rights, installed into the user's
; programs folder so that Tolvane's folder (the maker's Isp.ini and kernels, converted images)
; stays writable.
; x86: the programs are 32-bit and the setup runs on 32- and 64-bit Windows alike. (A test build of
; the x86-64 programs passes TARGET=amd64-unicode, for machines that cannot run x86 programs.)
!ifndef TARGET
  !define TARGET x86-unicode
!endif
Target ${TARGET}
Unicode true
SetCompressor /SOLID lzma
; Files keep no time of their own in the setup: the same files always make the same setup.
SetDateSave off
RequestExecutionLevel user

!ifndef DIST
  !error "DIST must name the folder with the built programs"
!endif
!ifndef SAMPLES
  !error "SAMPLES must name the folder with the sample configuration files"
!endif
!ifndef SUMS
  !error "SUMS must name the SHA256SUMS file of the installed files"
!endif
!ifndef OUTFILE
  !define OUTFILE "TolvaneOrvinaSetup.exe"
!endif

!define PRODUCT "Tolvane and Orvina"
; A signed delivery signs the uninstaller as it is written into the setup.
!ifdef SIGN_FILE
  !uninstfinalize '"${SIGN_FILE}" "%1" "${PRODUCT}"' = 0
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TolvaneOrvina"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tolvane and Orvina"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Set by FilesEqual: "yes" when the two files hold the same bytes.
Var CompareA
Var CompareB
Var SameBytes

; The installer and the uninstaller each need their own copy of a function.
!macro FilesEqualFunction un
Function ${un}FilesEqual
  StrCpy $SameBytes "no"
  ClearErrors
  FileOpen $0 $CompareA r
  IfErrors done
  FileOpen $1 $CompareB r
  IfErrors close_a
  next:
    ClearErrors
    FileReadByte $0 $2
    IfErrors a_ended
    FileReadByte $1 $3
    IfErrors close_b
    StrCmp $2 $3 next close_b
  a_ended:
    ClearErrors
    FileReadByte $1 $3
    IfErrors 0 close_b
    StrCpy $SameBytes "yes"
  close_b:
    FileClose $1
  close_a:
    FileClose $0
  done:
FunctionEnd
!macroend
!insertmacro FilesEqualFunction ""
!insertmacro FilesEqualFunction "un."

; Deletes the file when it is byte for byte the sample of that name; a user's own file stays.
; un: "un." in the uninstaller.
!macro RemoveIfSampleIn un path name
  SetOutPath "$PLUGINSDIR"
  File "${SAMPLES}/${name}"
  StrCpy $CompareA "${path}"
  StrCpy $CompareB "$PLUGINSDIR\${name}"
  Call ${un}FilesEqual
  StrCmp $SameBytes "yes" 0 +2
    Delete "${path}"
!macroend
!macro RemoveIfSample path name
  !insertmacro RemoveIfSampleIn "" "${path}" "${name}"
!macroend

Section "Install"
  SetShellVarContext current
  InitPluginsDir
  SetOutPath "$INSTDIR"
  File "${DIST}/Tolvane.exe"
  File "${DIST}/Orvina.exe"
  File "${DIST}/OrvinaDLL.dll"
  File "${DIST}/Help.chm"
  ; The conversion engine, the licences of what is built into it and its source.
  File "${DIST}/ffmpeg.exe"
!if "${TARGET}" == "x86-unicode"
  ; The x86 programs start the x86-64 engine on x64 Windows, where it runs a third faster.
  File "${DIST}/ffmpeg-x64.exe"
!endif
  File "${DIST}/COPYING.LGPLv2.1"
  File "${DIST}/LICENSE.md"
  File "${DIST}/LAME-COPYING"
  File "${DIST}/dav1d-COPYING"
  File "${DIST}/zlib-NOTICE"
  File "${DIST}/engine-source.zip"
  ; The SHA-256 of every installed file, to check them against.
  File "${SUMS}"
  ; The earlier engine's licence file describes a program this setup has just replaced.
  Delete "$INSTDIR\FFmpeg-LICENSE.txt"

  ; Earlier setups put the rehearsal and its samples beside Tolvane.exe, where the real program
  ; would then program a camera with the sample's invented addresses. The camera's maker ships
  ; the real Isp.ini; the sample goes from here unless the user has changed it.
  Delete "$INSTDIR\TolvaneSim.exe"
  Delete "$INSTDIR\CameraSim.log"
  Delete "$INSTDIR\CameraSim-stream*.bin"
  Delete "$SMPROGRAMS\${PRODUCT}\Tolvane (camera rehearsal).lnk"
  !insertmacro RemoveIfSample "$INSTDIR\Isp.ini" "Isp.ini"
  !insertmacro RemoveIfSample "$INSTDIR\CameraSim.ini" "CameraSim.ini"
  DeleteRegValue HKCU "${UNINSTALL_KEY}" "IspIniStamp"

  ; The rehearsal lives apart, with the sample configuration it rehearses.
  SetOutPath "$INSTDIR\Rehearsal"
  File "${DIST}/TolvaneSim.exe"
  File "${SAMPLES}/Isp.ini"
  File "${SAMPLES}/CameraSim.ini"

  ; A shortcut starts in the folder last set as the output path: Tolvane reads Isp.ini from its
  ; current folder, the rehearsal from its own.
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Tolvane rehearsal (no camera).lnk" "$INSTDIR\Rehearsal\TolvaneSim.exe"
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Tolvane.lnk" "$INSTDIR\Tolvane.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Orvina.lnk" "$INSTDIR\Orvina.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Orvina Help.lnk" "$INSTDIR\Help.chm"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Uninstall.lnk" "$INSTDIR\Uninstall.exe"

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "5.2.0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tolvane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\Tolvane.exe"
  Delete "$INSTDIR\Orvina.exe"
  Delete "$INSTDIR\OrvinaDLL.dll"
  Delete "$INSTDIR\Help.chm"
  Delete "$INSTDIR\ffmpeg.exe"
  Delete "$INSTDIR\ffmpeg-x64.exe"
  Delete "$INSTDIR\COPYING.LGPLv2.1"
  Delete "$INSTDIR\LICENSE.md"
  Delete "$INSTDIR\LAME-COPYING"
  Delete "$INSTDIR\dav1d-COPYING"
  Delete "$INSTDIR\zlib-NOTICE"
  Delete "$INSTDIR\engine-source.zip"
  Delete "$INSTDIR\SHA256SUMS"
  Delete "$INSTDIR\FFmpeg-LICENSE.txt"
  ; The rehearsal folder with what a rehearsal wrote there. An Isp.ini the user set up for a
  ; camera of their own stays, as an upgrade keeps it.
  InitPluginsDir
  Delete "$INSTDIR\Rehearsal\TolvaneSim.exe"
  !insertmacro RemoveIfSampleIn "un." "$INSTDIR\Rehearsal\Isp.ini" "Isp.ini"
  Delete "$INSTDIR\Rehearsal\CameraSim.ini"
  Delete "$INSTDIR\Rehearsal\CameraSim.log"
  Delete "$INSTDIR\Rehearsal\CameraSim-times.log"
  Delete "$INSTDIR\Rehearsal\CameraSim-stream*.bin"
  RMDir "$INSTDIR\Rehearsal"

  RMDir /r "$SMPROGRAMS\${PRODUCT}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
