#pragma once
// What every control of a window offers its window's handlers: focus, click, mouse-move and key
// events as plain callables, colours given as &H00BBGGRR&, and a place given in twips.
#include "Geometry.h"
#include "Keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

template <class Base> class Control : public Base {
public:
    explicit Control(QWidget *parent, const QString &name = QString()) : Base(parent)
    {
        this->setObjectName(name);
        this->setMouseTracking(true);
    }

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> Click;
    std::function<void()> MouseMove;
    // Return true when the key was consumed.
    std::function<bool(QKeyEvent *)> KeyDown;
    std::function<bool(QKeyEvent *)> KeyUp;
    // Gets the typed character code and may change it; 0 swallows the key.
    std::function<void(int &)> KeyPress;

    void place(int left, int top, int width, int height)
    {
        this->setGeometry(vb::TwipsRect(left, top, width, height));
    }
    void setFontVb(const QString &family, double points, bool bold = false)
    {
        this->setFont(vb::Font(family, points, bold));
    }

    quint32 BackColor() const { return back_; }
    quint32 ForeColor() const { return fore_; }
    void setBackColor(quint32 bgr)
    {
        back_ = bgr;
        QPalette p = this->palette();
        const QColor c = vb::Color(bgr);
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Button, c);
        p.setColor(QPalette::Base, c);
        this->setPalette(p);
        this->setAutoFillBackground(true);
    }
    void setForeColor(quint32 bgr)
    {
        fore_ = bgr;
        QPalette p = this->palette();
        const QColor c = vb::Color(bgr);
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::ButtonText, c);
        p.setColor(QPalette::Text, c);
        this->setPalette(p);
    }
    // Transparent background: the window shows through.
    void setTransparent()
    {
        this->setAutoFillBackground(false);
        this->setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        Base::focusInEvent(e);
        if (GotFocus)
            GotFocus();
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        Base::focusOutEvent(e);
        if (LostFocus)
            LostFocus();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        Base::mouseMoveEvent(e);
        if (MouseMove && this->isEnabled())
            MouseMove();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (refusesPaste_ && e->button() == Qt::MiddleButton) {
            e->accept();
            return;
        }
        Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (refusesPaste_ && e->button() == Qt::MiddleButton)
            e->accept();
        else
            Base::mouseReleaseEvent(e);
        if (clickOnRelease() && Click && this->rect().contains(e->position().toPoint()))
            Click();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (KeyDown && KeyDown(e))
            return;
        // The window's handlers see a paste key as any other; the box does nothing with it.
        if (refusesPaste_ && e->matches(QKeySequence::Paste)) {
            e->accept();
            return;
        }
        const int ascii = vb::KeyAscii(e);
        if (ascii != 0 && KeyPress) {
            int changed = ascii;
            KeyPress(changed);
            if (changed == 0)
                return;
            if (changed != ascii) {
                QKeyEvent other(e->type(), e->key(), e->modifiers(), QString(QChar(changed)),
                                e->isAutoRepeat(), e->count());
                Base::keyPressEvent(&other);
                return;
            }
        }
        Base::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        if (KeyUp && KeyUp(e))
            return;
        Base::keyReleaseEvent(e);
    }
    // Buttons report their click through their own signal.
    virtual bool clickOnRelease() const { return true; }
    // The program's boxes never paste, as no exercise asks for it: the paste keys (Ctrl+V,
    // Shift+Insert) and the middle button, which pastes the selection on X, put nothing into them.
    // Set by the boxes.
    bool refusesPaste_ = false;

private:
    quint32 back_ = 0x8000000F;
    quint32 fore_ = 0x80000012;
};
