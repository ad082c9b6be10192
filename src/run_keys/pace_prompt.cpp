#include "run_keys/pace_prompt.hpp"

namespace selva {

namespace {

constexpr int statusRow = Canvas::runRows;
// Where the run writes its seconds, and their colour as fast as the screen allows: neither the
// yellow of a run that keeps its pace nor the light cyan of a tick that overran.
constexpr int secondsColumn = 75;
constexpr int secondsWidth = 5;
constexpr std::uint8_t fastestColour = 10;  // light green

}  // namespace

bool PacePrompt::put(Canvas& canvas, const RunPace& pace) {
    if (canvas.rows() != statusRow) {
        runPrompt_.clear();
        return false;
    }
    const std::string prompt = pace.prompt(runWord_);
    if (prompt.empty()) {
        for (std::size_t i = 0; i < runPrompt_.size(); ++i) {
            canvas.set(statusRow, static_cast<int>(i) + 1, runPrompt_[i]);
        }
        runPrompt_.clear();
    } else {
        // Cells that do not show the pace's prompt are the run's own, written since.
        std::vector<Cell> shown;
        bool ours = !runPrompt_.empty();
        for (std::size_t i = 0; i < prompt.size(); ++i) {
            shown.push_back(canvas.at(statusRow, static_cast<int>(i) + 1));
            ours = ours && shown[i].code == static_cast<std::uint8_t>(shown_[i]);
        }
        if (!ours) {
            runPrompt_ = shown;
        }
        canvas.put(statusRow, 1, prompt, runPrompt_.front().fg, runPrompt_.front().bg);
    }
    shown_ = prompt;
    if (pace.fastest()) {
        for (int column = secondsColumn; column < secondsColumn + secondsWidth; ++column) {
            Cell cell = canvas.at(statusRow, column);
            cell.fg = fastestColour;
            canvas.set(statusRow, column, cell);
        }
    }
    return true;
}

void PacePrompt::setWord(std::string_view text) {
    runWord_ = text;
    runPrompt_.clear();
}

}  // namespace selva
