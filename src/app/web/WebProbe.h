#pragma once

#include <string>

namespace game::web {

class WebSession;

/// Read-only questions the page's tests ask the running game, as JSON text. The probe
/// tells where things are and what state the game is in; it never changes the game (the
/// tests act through real pointer events only). Queries:
///   "state"          procedure, ready, open forms, level, coins, hearts, passengers,
///                    whether the sound is paused, the level's clock (remaining time,
///                    counting down) and board (playing), the screen and its safe area
///   "seat N"         canvas point of the seat standing on seat number N
///   "area N"         canvas point of seat area N
///   "button NAME"    canvas point of the active button bound to handler NAME, topmost form
///   "frames [PROC]"  frame time p50 / p99 in ms over the last frames, all or those of
///                    one procedure ("frames ProcedureGame"), and the launch-to-menu time
/// Canvas points are in canvas pixels from the top-left corner, with the canvas size. An
/// unknown query or a missing thing answers {"error": "..."}.
std::string AnswerProbe(WebSession& session, const std::string& query);

}  // namespace game::web
