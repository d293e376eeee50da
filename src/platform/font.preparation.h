#pragma once

// Font work done at start-up on threads of their own while the application connects to the display:
// fontconfig's configuration, its reading of the fonts the program registers from memory, and its
// answers for the fonts the first screen draws with.

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>
#include <latch>
#include <pthread.h>

namespace platform {

// A thread placed on any processor but the caller's: placed beside the interface thread, such a thread
// took its processor and left it waiting while the others were idle.
class BesideThread {
public:
    BesideThread(const char *name, std::function<void()> work);
    ~BesideThread() { join(); }
    BesideThread(const BesideThread &) = delete;
    BesideThread &operator=(const BesideThread &) = delete;

    void join();

private:
    static void *run(void *self);

    std::function<void()> m_work;
    pthread_t m_thread {};
    bool m_started = false;
};

// A font as the font database asks fontconfig for it the first time it is drawn with: its family, the
// place of its file among the fonts registered from memory, and its pixel size.
struct FontUse {
    QByteArray family;
    int font = 0;
    double pixelSize = 0;
};

// Once finish() returned, the font database's first list of every font is fontconfig's list worked out
// here, registering one of the fonts takes fontconfig's description of it (its character map and
// languages) from here, and a font of the list given, once registered, takes fontconfig's substitutions
// and match from here when it is used, if they are ready by then.
// Anything else goes to fontconfig as before. The list and a font's description are given once; the
// answers for a use as often as asked (each thread's font engines ask for themselves). Each only while it
// is still the one fontconfig would give: the same question, configuration and fonts.
// Once the application is made, HarfBuzz's faces of the fonts are made here as well, with the shaping
// plan the font database shapes with: a font engine of one of the fonts shapes with that face (the same
// tables) when it first shapes, if it is ready by then.
class FontPreparation {
public:
    // The fonts' bytes stay where they are and must outlive the registration.
    FontPreparation(QList<QByteArray> fonts, QList<FontUse> uses);
    // The answers are dropped then.
    ~FontPreparation();
    FontPreparation(const FontPreparation &) = delete;
    FontPreparation &operator=(const FontPreparation &) = delete;

    // fontconfig loaded, every font listed and the fonts read; the answers for the fonts' uses and the
    // faces for shaping may still be on their way. Called once the application is made.
    void finish();
    // Every answer prepared.
    void awaitUses();

    // The list of every font, the descriptions of fonts, and the uses whose match was never given.
    static bool listWaiting();
    // The times a prepared HarfBuzz face of one of the fonts was handed out.
    static int shapingFacesGiven();
    static int facesWaiting();
    static int usesWaiting();
    // The matches given for the uses.
    static int usesAnswered();

private:
    std::latch m_configured {1};
    std::latch m_facesRead {1};
    std::latch m_applicationMade { 1 };
    bool m_finished = false;
    std::atomic<bool> m_abandoned { false };
    BesideThread m_configuration;
    BesideThread m_fonts;
};

} // namespace platform
