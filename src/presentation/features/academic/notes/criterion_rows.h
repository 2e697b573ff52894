#pragma once

#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QStringList>

// The criteria of a session as rows of a CardListView, each with its value
// ("Y", "N", or anything else the server sent, or none): the review dialog's
// choices and the student's details. A session's criteria come from its
// teacher note, so the server decides how many there are; only the rows in
// view are painted.
class CriterionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { valueRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // `values` holds a value per criterion, or fewer (the rest have none).
    void setRows(const QStringList& criteria, const QStringList& values);
    void setValue(int row, const QString& value);
    QString valueAt(int row) const { return row < m_values.size() ? m_values.at(row) : QString(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_criteria;
    QStringList m_values;
};

// A criterion of the review dialog: its text, wrapped, and on the right the
// choice between "Yes (Y)" and "No (N)", drawn as the style draws radio
// buttons. A click on a choice is the action `yes` or `no`.
class CriterionChoiceDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { yes, no };
    static constexpr int estimate = 36;

    using CardDelegate::CardDelegate;

    QRect cardRect(const QRect& row) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
    int cardHeight(const QModelIndex& index, int width) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The size of one choice's button, its label and indicator.
    QSize choiceSize(const QString& label) const;
    // A radio button that is never shown: the choices are drawn and measured
    // as it would be, so they look like every other radio button.
    const QWidget* radio() const;

    mutable class QRadioButton* m_radio = nullptr;
};

// A criterion of the student's details: a green check for "Y", a red cross
// for "N", a question mark for anything else, then the criterion's text.
class CriterionMarkDelegate : public CardDelegate {
    Q_OBJECT

public:
    static constexpr int estimate = 28;

    using CardDelegate::CardDelegate;

    QRect cardRect(const QRect& row) const override;
    int cardHeight(const QModelIndex& index, int width) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Keeps `list` as tall as its rows at its width, at most `maxHeight`: a few
// criteria show whole, many scroll.
void fitListToRows(CardListView* list, int maxHeight);
