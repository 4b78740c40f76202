// Makes Marelo's signal sounds from their recipes: each recipe is a short text of notes, each note
// one or more frequencies played together for a time, shaped by the recipe's voice.
//
//   voice bell|soft|buzz      the timbre of the notes that follow
//   note F[+F...] MS AMP      frequencies in Hz, length in ms, peak amplitude 0..1
//   rest MS                   silence
//
// usage: makesounds RECIPE OUTPUT.WAV
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sample rate in Hz for every note and rest; half of it, 11025 Hz, is the highest frequency a
// partial may have.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Voice {
    std::vector<double> partials; // relative amplitudes of harmonics 1, 2, 3...
    double attackMs;
    double decayPerSecond; // exponential decay of the body of the note
};

// Any name other than "soft" or "buzz" gives the bell, including a misspelt name or a "voice" line
// with no name.
Voice voiceNamed(const std::string &name)
{
    if (name == "soft")
        return {{1.0, 0.25, 0.08}, 12.0, 3.0};
    if (name == "buzz")
        return {{1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14}, 6.0, 2.0};
    return {{1.0, 0.4, 0.15, 0.06}, 4.0, 5.0}; // bell
}

// Appends ms*kRate/1000 samples: the sum of every partial of every frequency, shaped by an
// exponential decay, a linear attack ramp and a linear release ramp. Dividing by norm keeps the
// peak at or below amp; for the bell with two frequencies, norm is 1.61*2 = 3.22.
void addNote(std::vector<double> &out, const std::vector<double> &freqs, double ms, double amp,
             const Voice &v)
{
    const int n = int(ms * kRate / 1000.0);
    const int attack = std::max(1, int(v.attackMs * kRate / 1000.0));
    // The release lasts 25 ms (551 samples) or a third of the note, whichever is shorter. A 100 ms
    // note (2205 samples) gets 551. Notes under 3 samples get 0, and the test below then never
    // divides by it.
    const int release = std::min(n / 3, int(0.025 * kRate));
    double norm = 0;
    for (double p : v.partials)
        norm += p;
    norm *= double(freqs.size());
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double env = std::exp(-v.decayPerSecond * t);
        // At i = 0 the envelope is zero, so each note starts from silence and joins the one before
        // without a click.
        if (i < attack)
            env *= double(i) / attack;
        if (i > n - release)
            env *= double(n - i) / release;
        double s = 0;
        for (double f : freqs)
            for (size_t h = 0; h < v.partials.size(); ++h)
                if (f * double(h + 1) < kRate / 2.0)
                    s += v.partials[h] * std::sin(2 * kPi * f * double(h + 1) * t);
        out.push_back(amp * env * s / norm);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: makesounds RECIPE OUTPUT.WAV\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "makesounds: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<double> samples;
    Voice voice = voiceNamed("bell");
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // '#' starts a comment that runs to the end of the line; blank lines are skipped below.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word))
            continue;
        if (word == "voice") {
            std::string name;
            words >> name;
            voice = voiceNamed(name);
        } else if (word == "rest") {
            double ms = 0;
            words >> ms;
            samples.insert(samples.end(), size_t(ms * kRate / 1000.0), 0.0);
        } else if (word == "note") {
            std::string fs;
            double ms = 0, amp = 0;
            if (!(words >> fs >> ms >> amp) || ms <= 0 || amp <= 0 || amp > 1) {
                std::cerr << argv[1] << ":" << lineNo << ": a note needs F[+F] MS AMP\n";
                return 1;
            }
            std::vector<double> freqs;
            std::istringstream fss(fs);
            std::string f;
            // "440+660" gives two frequencies played together.
            while (std::getline(fss, f, '+'))
                freqs.push_back(std::stod(f));
            addNote(samples, freqs, ms, amp, voice);
        } else {
            std::cerr << argv[1] << ":" << lineNo << ": unknown word " << word << "\n";
            return 1;
        }
    }
    // A recipe that has only rests still passes, as silence.
    if (samples.empty()) {
        std::cerr << argv[1] << ": no notes\n";
        return 1;
    }
    std::vector<short> pcm;
    pcm.reserve(samples.size());
    for (double s : samples)
        pcm.push_back(short(std::lround(std::clamp(s, -1.0, 1.0) * 32000.0)));
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *out = sf_open(argv[2], SFM_WRITE, &info);
    if (!out) {
        std::cerr << "makesounds: cannot write " << argv[2] << "\n";
        return 1;
    }
    // With one channel, the frame count equals the sample count.
    sf_writef_short(out, pcm.data(), sf_count_t(pcm.size()));
    sf_close(out);
    return 0;
}
