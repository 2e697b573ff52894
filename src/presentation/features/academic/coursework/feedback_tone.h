#pragma once

// The colour of a message-bar text a coursework model asks its screen to
// show: the bar's default (neutral) colour, green, red or amber.
enum class FeedbackTone { neutral, success, failure, warning };
