#pragma once
// Every QObject alive in this process, kept through the toolkit's object hooks (the ones
// debugging tools use): a window opened and closed again must leave none of its objects behind.
// One LiveObjects at a time; it must be made before the objects it is to see.
#include <QApplication>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>
#include <QWidget>
#include <mutex>

// The toolkit's hook table; its layout is versioned by its first entry.
extern Q_CORE_EXPORT quintptr qtHookData[];

class LiveObjects {
public:
    LiveObjects()
    {
        instance() = this;
        previousAdd_ = reinterpret_cast<Hook>(qtHookData[AddQObject]);
        previousRemove_ = reinterpret_cast<Hook>(qtHookData[RemoveQObject]);
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects()
    {
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(previousAdd_);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(previousRemove_);
        instance() = nullptr;
    }
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    // The hooks work only in a toolkit built with them (every release build is).
    static bool available() { return qtHookData[HookDataVersion] >= 1; }

    qsizetype count() const
    {
        std::lock_guard lock(mutex_);
        return objects_.size();
    }
    // The objects of the program's own thread alive, counted by class and object name ("Label
    // lblGuida"). The toolkit's worker threads (its thread pool's, for one) come and go on their
    // own and are left out, with the objects living in them.
    using Census = QMap<QString, int>;
    Census census() const
    {
        Census counts;
        QThread *main = QCoreApplication::instance()->thread();
        std::lock_guard lock(mutex_);
        for (QObject *o : objects_) {
            if (o->thread() != main || qobject_cast<QThread *>(o))
                continue;
            QString what = QString::fromLatin1(o->metaObject()->className());
            if (!o->objectName().isEmpty())
                what += QLatin1Char(' ') + o->objectName();
            ++counts[what];
        }
        return counts;
    }
    // What there is more of now than in the earlier census: what was left behind.
    static Census grown(const Census &before, const Census &after)
    {
        Census more;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (it.value() > before.value(it.key()))
                more[it.key()] = it.value() - before.value(it.key());
        return more;
    }
    static int topLevelWidgets() { return int(QApplication::topLevelWidgets().size()); }

private:
    enum { HookDataVersion = 0, AddQObject = 3, RemoveQObject = 4 };
    using Hook = void (*)(QObject *);
    static LiveObjects *&instance()
    {
        static LiveObjects *live = nullptr;
        return live;
    }
    static void added(QObject *o)
    {
        if (LiveObjects *l = instance()) {
            {
                std::lock_guard lock(l->mutex_);
                l->objects_.insert(o);
            }
            if (l->previousAdd_)
                l->previousAdd_(o);
        }
    }
    static void removed(QObject *o)
    {
        if (LiveObjects *l = instance()) {
            {
                std::lock_guard lock(l->mutex_);
                l->objects_.remove(o);
            }
            if (l->previousRemove_)
                l->previousRemove_(o);
        }
    }

    mutable std::mutex mutex_;
    QSet<QObject *> objects_;
    Hook previousAdd_ = nullptr;
    Hook previousRemove_ = nullptr;
};
