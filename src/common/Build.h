#pragma once
// The pieces most windows are built of, each made in one call: drawn shapes, the description line
// with its outline, and picture buttons. Places and sizes in twips, colours as &H00BBGGRR&.
#include "common/CommandButton.h"
#include "common/Label.h"
#include "common/Shape.h"

// A drawn shape that lets the mouse through to the window, as drawn shapes do.
Shape *MakeShape(QWidget *parent, const QString &name, int left, int top, int width, int height);
// A focus frame at a place of its own: cyan-filled, hidden until its control has the focus.
Shape *MakeFocusFrameAt(QWidget *parent, const QString &name, int left, int top, int width,
                        int height);
// A rounded outline, transparent inside.
Shape *MakeOutline(QWidget *parent, const QString &name, int left, int top, int width, int height,
                   quint32 colour, int borderWidth);
// A filled rounded panel with a border.
Shape *MakePanel(QWidget *parent, const QString &name, int left, int top, int width, int height,
                 quint32 fill, quint32 border, int borderWidth);
// The window's description line: yellow "Arial Black" 20.25 on dark red, centred.
Label *MakeDescriptionLine(QWidget *parent, const QString &name, int left, int top, int width,
                           int height, const QString &toolTip);
// A picture stretched to its box, as a label (a click on it is its own).
Label *MakePicture(QWidget *parent, const QString &name, const QString &picture, int left, int top,
                   int width, int height);
// A button showing a picture and no caption.
CommandButton *MakePictureButton(QWidget *parent, const QString &name, const QString &picture,
                                 int left, int top, int width, int height, const QString &toolTip);
