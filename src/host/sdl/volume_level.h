// The sound's level as the window's keys change it: F9 and F10 by 10 points within the range
// --volume takes, F8 mutes and unmutes. A change of the level unmutes, so that it is heard.
#pragma once

#include "host/sdl/intro_options.h"

namespace host {

class VolumeLevel {
  public:
    static constexpr int step = 10;

    explicit VolumeLevel(int percent) : percent_(percent) {}

    void lower() { change(-step); }
    void raise() { change(step); }
    void toggle_mute() { muted_ = !muted_; }

    int percent() const { return percent_; }
    bool muted() const { return muted_; }
    // What the device plays at.
    int heard() const { return muted_ ? 0 : percent_; }
    // The keys changed the level during the run.
    bool changed() const { return changed_; }

  private:
    void change(int by);

    int percent_;
    bool muted_ = false;
    bool changed_ = false;
};

}  // namespace host
