// A job started through the main window's rules, wired to the fakes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/orvina/fakes/converter_rig.h"

class ConversionJob : public ::testing::Test {
 protected:
  void Convert(int modeButton, const std::wstring& input, const std::wstring& output) {
    rig.ClickMode(modeButton);
    rig.Type(input, output);
    rig.logic.OnConvert();
  }

  ConverterRig rig;
};
