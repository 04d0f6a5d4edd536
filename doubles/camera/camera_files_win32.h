// The simulated camera's files in a folder: the transcript "CameraSim.log" with the streams
// "CameraSim-streamN.bin", and each transcript line with its time, in milliseconds since the
// transcript was made, in "CameraSim-times.log".
#pragma once

#include <string>

#include "simulated_camera.h"

class FileTranscript : public CameraTranscript {
 public:
  explicit FileTranscript(const std::wstring& folder);
  void Line(const std::string& line) override;
  void Stream(int number, const std::vector<std::uint8_t>& bytes) override;

 private:
  std::wstring m_folder;
  long long m_start;
};
