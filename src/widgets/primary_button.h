#pragma once

#include <QPushButton>

class Spinner;

// The filled indigo button of a form ("Sign In"). While loading it is
// disabled and shows a small white spinner instead of its label.
class PrimaryButton : public QPushButton {
    Q_OBJECT

public:
    explicit PrimaryButton(const QString& text, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);

    // The label, also while the spinner stands in for it.
    QString label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_label;
    bool m_loading = false;
    Spinner* m_spinner;
};
