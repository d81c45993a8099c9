/*
 * Turns each key command into a change of the game, a message, or a request to the caller. Press
 * deals with the keys that mean the same everywhere and with an open question, then passes the
 * rest to Act. The question and the message last from one key to the next: AskWhenInProgress sets
 * both, and the answering key clears both. SettleMessage belongs after Press and before drawing,
 * since it may replace or fill in what the key left as the message.
 */
#include "play_session.h"

namespace sudoku_tool {

namespace {

// What a refused or empty change says.
std::string EffectMessage(PlayGame::Effect effect)
{
    switch (effect) {
        case PlayGame::Effect::Given:
            return "That cell is a given";
        case PlayGame::Effect::HoldsEntry:
            return "Clear the digit first to pencil in marks";
        case PlayGame::Effect::Changed:
        case PlayGame::Effect::Unchanged:
            break;
    }
    return "";
}

// What a hint did.
std::string HintMessage(const PlayGame::Hint& hint)
{
    switch (hint.kind) {
        case PlayGame::Hint::Kind::WrongEntry:
            return "Hint: " + hint.text + ". Press ? again to clear it";
        case PlayGame::Hint::Kind::Placement:
            // A hint of a single step has nothing before it to walk through, so Tab is offered
            // from two steps on.
            return "Hint: " + hint.text + ". Press ? again to fill it in" +
                   (hint.steps > 1 ? "; Tab shows the eliminations it rests on, one by one" : "");
        case PlayGame::Hint::Kind::Applied:
            return "Hint: " + hint.text;
        case PlayGame::Hint::Kind::None:
            break;
    }
    return "";
}

// The hint's step the board shows, in words.
std::string HintStepMessage(const PlayGame& game)
{
    const HintStep* const step = game.ShownHintStep();
    if (step == nullptr) {
        return "No hint to step through: press ? for one";
    }
    // Steps count from 1 and the hint itself is the last of them, so the third of three reads
    // "Step 3 of 3 (the hint): " and then its words.
    const bool last = game.ShownHintStepNumber() == game.HintStepCount();
    return "Step " + std::to_string(game.ShownHintStepNumber()) + " of " + std::to_string(game.HintStepCount()) +
           (last ? " (the hint): " : ": ") + step->words + ". Tab: next; ? fills in the hint";
}

}  // namespace

PlaySession::Request PlaySession::Press(const PlayKey& key, bool fits)
{
    // These two are no answer from the player. Without this test an open question would be taken
    // as refused after the first quarter of a second without a key.
    if (key.kind == PlayKey::Kind::None || key.kind == PlayKey::Kind::Resize) {
        return Request::None;
    }
    // Tested before the question and the size, so Ctrl-C ends play in either state.
    if (key.kind == PlayKey::Kind::Interrupt) {
        return Request::Interrupt;
    }
    if (_question != Question::None) {
        // The question is closed before the answer is looked at, so it ends whatever the key was;
        // asked remembers which request a yes stands for.
        const Question asked = _question;
        _question = Question::None;
        _view.message.clear();
        if (key.kind != PlayKey::Kind::Yes) {
            return Request::None;
        }
        return asked == Question::Quit ? Request::Quit : Request::NewPuzzle;
    }
    // An open question was settled above, so it can be answered at any size. A key ignored here
    // also leaves the message as it was.
    if (!fits && key.kind != PlayKey::Kind::Quit) {
        return Request::None;
    }
    // Cleared first, so a command that sets no message, such as a move, does not leave the last
    // one standing.
    _view.message.clear();
    return Act(key);
}

void PlaySession::Start(const PlayGame& game, const std::string& level, const std::string& seed)
{
    _game = game;
    _view.level = level;
    _view.seed = seed;
    _view.message.clear();
    // An open question was about the old puzzle; a later y must not act on the new one.
    _question = Question::None;
}

void PlaySession::SettleMessage()
{
    // The solved text replaces any message, while the prompt for a full board gives way to one, so
    // the result of a check on a full board stays readable.
    if (_game.Solved()) {
        _view.message = _game.SolvedText() + ". q quits";
    } else if (_game.Full() && _view.message.empty()) {
        _view.message = "Full, but not solved: press c to mark the wrong entries";
    }
}

PlaySession::Request PlaySession::AskWhenInProgress(Question question, const std::string& text, Request request)
{
    if (!_game.InProgress()) {
        return request;
    }
    _question = question;
    _view.message = text;
    return Request::None;
}

PlaySession::Request PlaySession::Act(const PlayKey& key)
{
    switch (key.kind) {
        case PlayKey::Kind::Move:
            _game.Move(key.direction);
            break;
        case PlayKey::Kind::Digit:
            _view.message = EffectMessage(_game.Enter(key.digit));
            break;
        case PlayKey::Kind::Clear:
            _view.message = EffectMessage(_game.Clear());
            break;
        case PlayKey::Kind::PencilMode:
            _game.TogglePencilMode();
            _view.message = _game.PencilMode() ? "Pencil marks: digits toggle marks (p: back to digits)" : "";
            break;
        case PlayKey::Kind::Undo:
            _view.message = _game.Undo() ? "" : "Nothing to undo";
            break;
        case PlayKey::Kind::Redo:
            _view.message = _game.Redo() ? "" : "Nothing to redo";
            break;
        case PlayKey::Kind::Hint:
            _view.message = HintMessage(_game.TakeHint());
            break;
        case PlayKey::Kind::HintStep:
            _game.ShowNextHintStep();
            _view.message = HintStepMessage(_game);
            break;
        case PlayKey::Kind::Check: {
            const int marked = _game.Check();
            _view.message = marked == 0 ? "No wrong or conflicting entries"
                                        : std::to_string(marked) + (marked == 1 ? " entry" : " entries") +
                                              " marked with !: wrong or in conflict";
            break;
        }
        case PlayKey::Kind::NewPuzzle:
            // This and Quit return where the others break, as they are the two commands whose
            // request can reach the caller.
            return AskWhenInProgress(Question::NewPuzzle, "New puzzle? The progress on this one is lost (y/n)",
                                     Request::NewPuzzle);
        case PlayKey::Kind::Quit:
            return AskWhenInProgress(Question::Quit, "Quit? (y/n)", Request::Quit);
        // Press has already handled None, Interrupt and Resize. Other, Yes and No come here when
        // no question is open and do no more than clear the message.
        case PlayKey::Kind::None:
        case PlayKey::Kind::Other:
        case PlayKey::Kind::Interrupt:
        case PlayKey::Kind::Yes:
        case PlayKey::Kind::No:
        case PlayKey::Kind::Resize:
            break;
    }
    return Request::None;
}

}  // namespace sudoku_tool
