; Per-user setup of Tolvane and Orvina: no administrator rights, installed into the user's
; programs folder so that Tolvane's folder (Isp.ini, kernels, converted images) stays writable.
; x86: the programs are 32-bit and the setup runs on 32- and 64-bit Windows alike. (A test build of
; the x86-64 programs passes TARGET=amd64-unicode, for machines that cannot run x86 programs.)
!ifndef TARGET
  !define TARGET x86-unicode
!endif
Target ${TARGET}
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef DIST
  !error "DIST must name the folder with the built programs"
!endif
!ifndef SAMPLES
  !error "SAMPLES must name the folder with the sample configuration files"
!endif
!ifndef OUTFILE
  !define OUTFILE "TolvaneOrvinaSetup.exe"
!endif

!define PRODUCT "Tolvane and Orvina"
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

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${DIST}/Tolvane.exe"
  File "${DIST}/TolvaneSim.exe"
  File "${DIST}/Orvina.exe"
  File "${DIST}/OrvinaDLL.dll"
  File "${DIST}/ffmpeg.exe"
  File "${DIST}/FFmpeg-LICENSE.txt"
  File "${DIST}/Help.chm"
  File "${SAMPLES}/CameraSim.ini"

  ; The user's own configuration survives a reinstall; a fresh one is remembered by its time
  ; stamp so the uninstaller can tell it from one the user has edited.
  IfFileExists "$INSTDIR\Isp.ini" isp_done
    File "${SAMPLES}/Isp.ini"
    GetFileTime "$INSTDIR\Isp.ini" $0 $1
    WriteRegStr HKCU "${UNINSTALL_KEY}" "IspIniStamp" "$0:$1"
  isp_done:

  ; Shortcuts start in the install folder: Tolvane reads Isp.ini from its current folder.
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Tolvane.lnk" "$INSTDIR\Tolvane.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Tolvane (camera rehearsal).lnk" "$INSTDIR\TolvaneSim.exe"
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
  Delete "$INSTDIR\TolvaneSim.exe"
  Delete "$INSTDIR\Orvina.exe"
  Delete "$INSTDIR\OrvinaDLL.dll"
  Delete "$INSTDIR\ffmpeg.exe"
  Delete "$INSTDIR\FFmpeg-LICENSE.txt"
  Delete "$INSTDIR\Help.chm"
  Delete "$INSTDIR\CameraSim.ini"
  ; What a camera rehearsal wrote beside the simulator.
  Delete "$INSTDIR\CameraSim.log"
  Delete "$INSTDIR\CameraSim-stream*.bin"

  ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "IspIniStamp"
  StrCmp $2 "" isp_keep
    GetFileTime "$INSTDIR\Isp.ini" $0 $1
    StrCmp "$0:$1" $2 0 isp_keep
      Delete "$INSTDIR\Isp.ini"
  isp_keep:

  RMDir /r "$SMPROGRAMS\${PRODUCT}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
