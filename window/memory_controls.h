#pragma once

// The in-memory controls of both windows, with which the window logic runs
// headless: tests drive it through them, scripting the operator's choices.
#include "window/memory_focus_scope.h"
#include "window/memory_label.h"
#include "window/memory_list_view.h"
#include "window/memory_main_view.h"
#include "window/memory_text_box.h"
#include "window/memory_toolbar.h"
#include "window/memory_update_view.h"
