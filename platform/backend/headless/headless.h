// The headless backend: a virtual clock, an in-memory screen and input
// scripted by a test.
//
// A test installs the backend, queues steps and runs the program (WinMain or
// a single DialogBox). Whenever the program waits with nothing to do, the
// backend runs the next step: at its time, after moving the clock there, or
// at once for an untimed step. With no step left the clock jumps to the next
// due timer; with no timer either the program would wait forever, and the
// backend ends the test with a message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/surface.h"
#include "win16/types.h"

namespace headless {

// Chooses this backend; screen of the given size, clock at 0.
void Install(int width = 640, int height = 480);
void SetScreenSize(int width, int height);
void SetDesktop(const platform::Surface& pixels);  // what the screen showed before the program
void SetWallTime(int64_t secondsSince1970);

uint64_t Now();
// Moves the clock on from inside a step.
void Advance(uint64_t ms);

// Steps, run in the order queued.
void Step(std::function<void()> action);                       // when the program next waits
void StepAt(uint64_t time, std::function<void()> action);      // at that time on the clock
void StepAfter(uint64_t delay, std::function<void()> action);  // that long after the step before
// Ends the steps: what the program does once they ran out.
void ClearSteps();
size_t StepsLeft();

// Input, as a user gives it.
void KeyDown(WORD vk, bool repeat = false);
void KeyUp(WORD vk);
void Key(WORD vk);                   // down and up
void Char(unsigned char ch);         // a typed character of code page 1252
void Type(const std::string& text);  // each character with its key, as typed
void MouseMove(int x, int y);
void ButtonDown(int button, int x, int y);  // 0 left, 1 right, 2 middle
void ButtonUp(int button, int x, int y);
void Click(int button, int x, int y);
void LoseActivation();
void GainActivation();
void RequestQuit();
// The window manager's close command, or another program destroying the window.
void CloseFromOutside(HWND hwnd);

// The pointer as the backend holds it.
POINT Cursor();
bool CursorVisible();

// The screen as last presented, composed from the windows.
platform::Surface Screen();
int PresentCount();

}  // namespace headless
