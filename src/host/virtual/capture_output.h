// A file or display that a capture run feeds besides its PNGs and WAV (a video, an OPL register
// capture, the progress line): each is opened before the run and sees the run as it goes.
#pragma once

#include <cstdint>
#include <span>

#include "pc/picture.h"
#include "pc/timing.h"
#include "system/result.h"

namespace host {

class CaptureOutput {
  public:
    virtual ~CaptureOutput() = default;

    // A failure stops the run and is its error.
    virtual sys::Status picture(const pc::Picture& picture) {
        (void)picture;
        return sys::Status::success();
    }
    // The FM chip's samples from the start of the run on, at its rate.
    virtual sys::Status sound(std::span<const std::int16_t> samples) {
        (void)samples;
        return sys::Status::success();
    }
    virtual sys::Status fm_write(pc::PitTime time, int reg, int value) {
        (void)time, (void)reg, (void)value;
        return sys::Status::success();
    }
    virtual bool wants_sound() const { return false; }
    // The run ended at `end_time`, its sound and pictures all seen: the file is finished.
    virtual sys::Status finish(pc::PitTime end_time) = 0;
};

}  // namespace host
