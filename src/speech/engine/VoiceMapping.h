#pragma once
// How the program's voice values 0 to 10 become espeak-ng's parameters. One formula for all three:
//
//     espeak value = low + (high - low) * N / 10, rounded to the nearest whole number
//
// over a range chosen for each parameter so that the speech settings window's starting values
// (volume 8, pitch 5, rate 6) give espeak-ng's own normal voice:
//
//     volume  0..10 -> amplitude 0..125   (8 -> 100, espeak-ng's normal amplitude; above 125
//                                           the voice starts to distort)
//     pitch   0..10 -> base pitch 0..100  (5 -> 50, espeak-ng's normal pitch; its whole range)
//     rate    0..10 -> 80..280 words/min  (6 -> 200, a clear pace for children; 80 is espeak-ng's
//                                           slowest, 175 its normal)
struct VoiceRange {
    int low;
    int high;
    constexpr int map(int n) const
    {
        n = n < 0 ? 0 : (n > 10 ? 10 : n);
        return low + ((high - low) * n + 5) / 10;
    }
};

constexpr VoiceRange VolumeRange{0, 125};
constexpr VoiceRange PitchRange{0, 100};
constexpr VoiceRange RateRange{80, 280};

// The values as the program sends them, before any command arrives: the window's starting values.
struct VoiceValues {
    int volume = 8;
    int pitch = 5;
    int rate = 6;
};

static_assert(VolumeRange.map(8) == 100 && PitchRange.map(5) == 50 && RateRange.map(6) == 200);
