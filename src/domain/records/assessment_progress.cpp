/*
 * Lists the twelve store keys of a saved placement test, built once on first call; completed and
 * pendingSubmission stay out.
 */
#include "domain/records/assessment_progress.h"

const QStringList& AssessmentProgress::keys()
{
    namespace K = AssessmentProgressKeys;
    static const QStringList all = {K::phase,         K::name,          K::whatsapp,        K::grade,
                                    K::questions,     K::currentIndex,  K::selectedAnswers, K::feedback,
                                    K::hasSubmitted,  K::score,         K::orderingOptions, K::matchingRightOptions};
    return all;
}
