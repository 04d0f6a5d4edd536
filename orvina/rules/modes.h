// The conversion modes (m_nMode) and sample rates (m_nSampleRate) of the main window.
#pragma once

inline constexpr int kModeNone = 0;
inline constexpr int kModeMedia = 1;
inline constexpr int kModeCd = 2;
inline constexpr int kModeImage = 3;

inline constexpr int kRate8K = 1;
inline constexpr int kRate16K = 2;
