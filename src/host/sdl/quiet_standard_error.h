// Libraries that print lines of their own where they fail (the audio system's, without a sound
// card) are silenced while they start: the program says what matters in one line of its own.
#pragma once

namespace host {

// While it lives, standard error goes to /dev/null.
class QuietStandardError {
  public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;  // standard error as it was
};

}  // namespace host
