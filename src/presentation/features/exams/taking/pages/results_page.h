#pragma once

#include <QWidget>

class AssessmentRunModel;

// The end of a run: the result circle (score of questions and the
// percentage), the band's title and message, "Send to WhatsApp" (not in a
// question preview) and "Close & Continue", which closes the screen with true.
class ResultsPage : public QWidget {
    Q_OBJECT

public:
    explicit ResultsPage(AssessmentRunModel& run, QWidget* parent = nullptr);

private:
    void sendWhatsAppMessage();

    AssessmentRunModel& m_run;
};
