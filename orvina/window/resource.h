// Resource and control ids of Orvina, shared by the .rc templates and the code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_CONVERTER_DIALOG 102
#define IDR_MAINFRAME 128
#define IDD_SELECT_CD_TRACK 129

#define IDM_ABOUTBOX 0x0010
// The application's help command, as F1 raises it.
#define ID_HELP 0xE146

// The default button: the dialog's OK, so Enter presses it while it is enabled.
#define IDC_EXIT 1
#define IDC_INPUT_PATH 1000
#define IDC_OUTPUT_PATH 1002
#define IDC_INFO_LIST 1003
#define IDC_PLAY_INPUT 1005
#define IDC_BROWSE_INPUT 1006
#define IDC_BROWSE_OUTPUT 1007
#define IDC_PLAY_OUTPUT 1008
#define IDC_CONVERT 1009
#define IDC_STOP 1010
#define IDC_PROGRESS 1011
#define IDC_MEDIA_MODE 1022
#define IDC_CD_MODE 1023
#define IDC_IMAGE_MODE 1024
#define IDC_DRIVE_BOX 1025
#define IDC_TRACK_LIST 1026
#define IDC_TRACK_OK 1027
#define IDC_TRACK_CANCEL 1028
#define IDC_ABOUT 1030
#define IDC_HELP_BUTTON 1031
#define IDC_RATE_8K 1038
#define IDC_RATE_16K 1039

#define IDT_PROGRESS 3
