// One typed character in the sentence window, in process: from the key's arrival at the typing
// box through its release, which judges the sentence, lights the next character's key lamps,
// colours the sentence box, and says the next character's name, until SaySentence has handed the
// cue to the speech engine.
//
// Speech is switched on with the pupil's character pronunciation. When the speech engine program
// is beside the executable it is started and the cue goes to it; the time then includes the
// engine's acknowledgement of every command. The sentence table is a small one of the benchmark's
// own, in a temporary program folder.
// Target: median under 2 ms.
#include "BenchReport.h"
#include "app/Switches.h"
#include "app/f_SPK.h"
#include "common/Forms.h"
#include "common/MareloApp.h"
#include "common/SettingsStore.h"
#include "exercises/FORM1.h"
#include "pupils/SFONDO8X6.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString Sentence = QStringLiteral("la casa sul lago ha le ali di una fata");

bool WriteTable(const QString &file)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "bench");
        db.setDatabaseName(file);
        QSqlQuery q(db);
        ok = db.open() && q.exec("CREATE TABLE \"Tabella\" (\"ID\" TEXT, \"F20\" TEXT)") &&
             q.prepare("INSERT INTO \"Tabella\" VALUES (?, ?)");
        q.addBindValue(QStringLiteral("01"));
        q.addBindValue(Sentence);
        ok = ok && q.exec();
        db.close();
    }
    QSqlDatabase::removeDatabase("bench");
    return ok;
}

// One character typed: press and release on the typing box; the time until both were handled.
double Type(QWidget *box, QChar c)
{
    const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime, config, folder;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    MareloApp app(argc, argv);
    const int sentences = argc > 1 ? std::max(5, atoi(argv[1])) : 100;

    // The program folder: the engine and the sounds of the build, the benchmark's own table.
    const QString bin = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin");
    for (const QString &name : QDir(bin).entryList({"*.WAV", "qrx"}, QDir::Files))
        QFile::copy(bin + "/" + name, folder.filePath(name));
    if (!WriteTable(folder.filePath(SentenceTable::FileName()))) {
        std::fprintf(stderr, "could not write the sentence table\n");
        return 1;
    }

    SettingsStore settings;
    settings.SaveSetting(QStringLiteral("f_SPK"), QStringLiteral("Command1"), QStringLiteral("ON"));
    Forms forms(settings, folder.path());
    SFONDO8X6 &archive = forms.get<SFONDO8X6>();
    archive.lblSN->setCaption(QStringLiteral("3"));
    archive.lblNome->setCaption(QStringLiteral("ANNA"));
    f_SPK &spk = forms.get<f_SPK>();
    const bool engine = spk.lblSpegni->Caption().startsWith(QLatin1Char('1'));
    spk.Command1->setEnabled(false); // speech on, with or without an engine

    FORM1 &w = forms.get<FORM1>();
    w.lblLezione->setCaption(QStringLiteral("20"));
    w.mnuAudioPronCar->setChecked(true);
    w.Show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (!SpeechOn(forms) || w.lblE->Caption() != Sentence) {
        std::fprintf(stderr, "speech is not on or the sentence is missing\n");
        return 1;
    }

    std::vector<double> right, wrong;
    for (int s = 0; s < sentences; ++s) {
        for (int i = 0; i + 1 < Sentence.size(); ++i) {
            if (i % 7 == 3) // a wrong character now and then: refused with the error sound
                wrong.push_back(Type(w.txtO, QLatin1Char('q')));
            right.push_back(Type(w.txtO, Sentence.at(i)));
        }
        // The sentence starts again without finishing, so that no dialog comes in between.
        w.lblE->setCaption(Sentence);
        w.lblErrori->setCaption(QStringLiteral("0"));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::printf("sentence keystroke, lesson 20, speech on (%s), %d sentences\n",
                engine ? "the engine program" : "no engine program: speech client only", sentences);
    Report("accepted, next character spoken", right, 2);
    Report("refused with the error sound", wrong, 2);
    forms.Unload(QStringLiteral("FORM1"));
    forms.Unload(QStringLiteral("f_SPK"));
    return 0;
}
