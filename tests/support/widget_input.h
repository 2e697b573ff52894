#pragma once

#include "support/child.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

// Clicks the middle of `widget` with the left button, as the pointer would.
inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Clicks the button below `parent` named `name`; a missing one ends the run.
inline void click(const QObject* parent, const QString& name) { click(child<QAbstractButton>(parent, name)); }

// Clicks the button below `parent` that reads `text`, as the pointer would;
// false when there is none (or no parent).
inline bool clickButton(const QWidget* parent, const QString& text)
{
    if (!parent)
        return false;
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// Replaces the text of `field` by typing `text` into it, key by key.
inline void typeInto(TextField* field, const QString& text)
{
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}
