// Results of the camera link operations; 0 is success.
#pragma once

inline constexpr int kLinkOk = 0;
inline constexpr int kLinkNoMemory = 8;
inline constexpr int kLinkNotOpened = 21;
inline constexpr int kLinkRequestFailed = 22;
inline constexpr int kLinkShortWrite = 24;
inline constexpr int kLinkWriteFailed = 25;
// A chunk size the staging block cannot take.
inline constexpr int kLinkBadChunkSize = 87;
// The filter's answer meaning "send"; never returned to a caller of RequestIn or RequestOut.
inline constexpr int kFilterSend = 81;
