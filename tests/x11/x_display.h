#pragma once

// GoogleTest first: Xlib defines None, a name GoogleTest uses.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace saver::fixture {

// The display the test runner started, and a window on it that is never mapped: the pixmap of
// a run is drawn whether or not its window shows.
class XWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void makeWindow(unsigned width, unsigned height);

    Display* display = nullptr;
    Window window = 0;
};

}  // namespace saver::fixture
