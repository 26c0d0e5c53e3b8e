/*
 * Builds the discard question and asks it through a replaceable function.
 */
#include "discardquestion.h"

#include "dialog_style.h"

std::string discard_question(const std::string& what) {
  return "The changes typed in " + what + " are not saved.\nThrow them away?";
}

std::function<bool(const std::string&)> ask_discard_edits = [](const std::string& question) {
  return ask_risky(question, "Keep editing", "Throw away");
};

bool may_discard_edits(bool edited, const std::string& what) {
  // When nothing was typed, no question is asked.
  return !edited || ask_discard_edits(discard_question(what));
}
