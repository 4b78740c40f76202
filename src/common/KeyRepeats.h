#pragma once
// The X server repeats a held key as a release and a press of it at the same moment. The toolkit
// takes the pair for a repeat only when the press is already at hand as it reads the release: on a
// busy machine the press comes a little later, and the toolkit reports a new key. This watch hears
// every key release and press the server sends, whatever window they go to, and tells the presses
// that repeat a held key, and the key held down last.
#include <QAbstractNativeEventFilter>
#include <array>
#include <cstdint>

class QKeyEvent;

class KeyRepeats : public QAbstractNativeEventFilter {
public:
    KeyRepeats();
    ~KeyRepeats() override;
    KeyRepeats(const KeyRepeats &) = delete;
    KeyRepeats &operator=(const KeyRepeats &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Whether this press is the server's repeat of a key held down, as the toolkit said or as
    // the server's events showed.
    static bool Repeats(const QKeyEvent *press);

    // The server's code of the key last pressed in the program and not let go yet; 0 for none.
    static unsigned HeldKey();

private:
    struct Key {
        std::uint8_t code = 0;
        std::uint32_t time = 0;
    };
    Key lastRelease_;
    std::uint8_t held_ = 0;
    // The repeats heard lately: the toolkit reads a few more events before it hands on a key.
    std::array<Key, 16> repeats_{};
    std::size_t next_ = 0;
};
