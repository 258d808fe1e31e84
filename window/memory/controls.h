#pragma once

// The in-memory controls of both windows, with which the window logic runs
// headless: tests drive it through them, scripting the operator's choices.
#include "window/memory/command_button.h"
#include "window/memory/focus_scope.h"
#include "window/memory/label.h"
#include "window/memory/list_view.h"
#include "window/memory/main_view.h"
#include "window/memory/text_box.h"
#include "window/memory/toolbar.h"
#include "window/memory/update_view.h"
