// The main window's fixed texts and the limits of its message list.
#pragma once

inline constexpr wchar_t kConverterCaption[] = L"PMP Orvina Tool";
inline constexpr wchar_t kConversionEnded[] = L"Conversion ended!";
inline constexpr wchar_t kMustSupplyInput[] = L"Must supply input file!";
inline constexpr wchar_t kMustSupplyOutput[] = L"Must supply output file!";
inline constexpr wchar_t kCannotPlay[] = L"Can't find program to display this file";
inline constexpr wchar_t kDropDuringJob[] =
    L"A file dropped while a conversion runs is not taken; drop it again once the conversion has ended.";
inline constexpr wchar_t kDropDuringModal[] =
    L"A file dropped while a file dialog or a message box is open is not taken; close it first.";
inline constexpr wchar_t kEveryOutputKept[] = L"Every output already exists and was kept; nothing was converted.";
inline constexpr wchar_t kAboutCaption[] = L"About";
inline constexpr wchar_t kAboutText[] =
    L"File Name : PMP Orvina Tool\nCopyright (C) 2004 Orvina Team\nVersion : V0.3.2\nDate : 2004-12-17";
inline constexpr int kMaxInfoLines = 32000;
// Lines of one timer tick that are painted one by one; the rest are painted together.
inline constexpr int kPaintedLinesPerTick = 50;
