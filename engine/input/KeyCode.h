#pragma once

namespace engine {

// The keys the game and its tools read. Letters and digits follow their ASCII codes.
// clang-format off
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift = 304,
  RightShift = 303,
  LeftControl = 306,
  // Gamepad buttons, as keys so that scripts and replays treat them alike.
  JoystickSouth = 330, JoystickEast, JoystickWest, JoystickNorth, JoystickStart, JoystickBack,
};
// clang-format on

}  // namespace engine
