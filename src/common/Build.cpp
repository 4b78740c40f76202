/*
 * Each maker creates one piece on the given parent, places it in twips and sets only what that
 * piece needs. Every shape maker starts from MakeShape, so all drawn shapes let the mouse through
 * to what lies under them.
 */
#include "Build.h"

#include <QIcon>

Shape *MakeShape(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *s = new Shape(parent, name);
    s->place(left, top, width, height);
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

Shape *MakeFocusFrameAt(QWidget *parent, const QString &name, int left, int top, int width,
                        int height)
{
    Shape *s = MakeShape(parent, name, left, top, width, height);
    s->fillColor = vb::vbCyan;
    s->hide();
    return s;
}

Shape *MakeOutline(QWidget *parent, const QString &name, int left, int top, int width, int height,
                   quint32 colour, int borderWidth)
{
    Shape *s = MakeShape(parent, name, left, top, width, height);
    s->kind = Shape::Kind::RoundedRectangle;
    // With no fill, only the border is drawn, in the given colour and width.
    s->filled = false;
    s->borderColor = colour;
    s->borderWidth = borderWidth;
    return s;
}

Shape *MakePanel(QWidget *parent, const QString &name, int left, int top, int width, int height,
                 quint32 fill, quint32 border, int borderWidth)
{
    Shape *s = MakeShape(parent, name, left, top, width, height);
    s->kind = Shape::Kind::RoundedRectangle;
    s->fillColor = fill;
    s->borderColor = border;
    s->borderWidth = borderWidth;
    return s;
}

Label *MakeDescriptionLine(QWidget *parent, const QString &name, int left, int top, int width,
                           int height, const QString &toolTip)
{
    auto *l = new Label(parent, name);
    l->place(left, top, width, height);
    l->setForeColor(vb::vbYellow);
    // 0x000000C0 read as &H00BBGGRR& has red at C0 and blue and green at 0, giving the dark red
    // behind the yellow text.
    l->setBackColor(0x000000C0);
    l->setFontVb(QStringLiteral("Arial Black"), 20.25);
    l->setCentred();
    l->setToolTip(toolTip);
    return l;
}

Label *MakePicture(QWidget *parent, const QString &name, const QString &picture, int left, int top,
                   int width, int height)
{
    auto *l = new Label(parent, name);
    l->place(left, top, width, height);
    // The pixmap is rendered at the label's size in pixels, so the label must be placed first.
    // setScaledContents then stretches it if the box changes.
    l->setPixmap(QIcon(picture).pixmap(l->size()));
    l->setScaledContents(true);
    return l;
}

CommandButton *MakePictureButton(QWidget *parent, const QString &name, const QString &picture,
                                 int left, int top, int width, int height, const QString &toolTip)
{
    auto *b = new CommandButton(parent, name);
    b->place(left, top, width, height);
    b->setIcon(QIcon(picture));
    // The icon is three quarters of the button, taken from the size just placed: a 40×40 button
    // shows a 30×30 picture.
    b->setIconSize(b->size() * 3 / 4);
    b->setToolTipText(toolTip);
    return b;
}
