#include "win32/subclass.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmora::win32 {
namespace {

struct Link {
  SubclassProcedure procedure;
  UINT_PTR id;
  DWORD_PTR data;
  bool removed;
};

struct Chain {
  WNDPROC original = nullptr;
  // In the order added: the last one sees a message first. Links added while
  // a message runs go on top and do not shift the ones below.
  std::vector<Link> links;
  // While a message runs: the link it goes to next, counting down; -1 is the
  // window's own procedure.
  std::ptrdiff_t next = -1;
  // Messages of this window under way (a procedure may send it more). Links
  // are only ever taken out, and the chain dropped, when none is.
  int depth = 0;
  bool destroyed = false;
};

// Windows belong to the thread that made them, and so do their chains.
using Chains = std::unordered_map<HWND, std::unique_ptr<Chain>>;
Chains& ThreadChains() {
  thread_local Chains chains;
  return chains;
}

Chain* Find(HWND window) {
  Chains& chains = ThreadChains();
  const auto found = chains.find(window);
  return found == chains.end() ? nullptr : found->second.get();
}

LRESULT Pass(Chain& chain, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  while (chain.next >= 0) {
    const Link link = chain.links[static_cast<std::size_t>(chain.next)];
    --chain.next;
    if (!link.removed) return link.procedure(window, message, wParam, lParam, link.id, link.data);
  }
  return CallWindowProcW(chain.original, window, message, wParam, lParam);
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// With no message of the window under way: drops what was removed, and the
// whole chain once the window is gone or nothing is left in it.
void Settle(HWND window, Chain& chain) {
  if (chain.depth > 0) return;
  std::erase_if(chain.links, [](const Link& link) { return link.removed; });
  if (!chain.destroyed) {
    if (!chain.links.empty()) return;
    // Someone may have put a procedure of their own over ours; theirs goes
    // on calling ours, which then passes everything to the original.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&ChainProc)) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
  }
  ThreadChains().erase(window);
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Chain* chain = Find(window);
  if (chain == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  const std::ptrdiff_t outer = chain->next;
  chain->next = static_cast<std::ptrdiff_t>(chain->links.size()) - 1;
  ++chain->depth;
  const LRESULT result = Pass(*chain, window, message, wParam, lParam);
  --chain->depth;
  chain->next = outer;
  if (message == WM_NCDESTROY) chain->destroyed = true;
  Settle(window, *chain);
  return result;
}

}  // namespace

bool Subclass(HWND window, SubclassProcedure procedure, UINT_PTR id, DWORD_PTR data) {
  if (window == nullptr || procedure == nullptr ||
      GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    return false;
  }
  if (Chain* chain = Find(window)) {
    for (Link& link : chain->links) {
      if (!link.removed && link.procedure == procedure && link.id == id) {
        link.data = data;
        return true;
      }
    }
    chain->links.push_back({procedure, id, data, false});
    return true;
  }
  auto chain = std::make_unique<Chain>();
  chain->links.push_back({procedure, id, data, false});
  Chain& kept = *chain;
  ThreadChains().emplace(window, std::move(chain));
  kept.original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProc)));
  if (kept.original == nullptr) {
    ThreadChains().erase(window);
    return false;
  }
  return true;
}

void RemoveSubclass(HWND window, SubclassProcedure procedure, UINT_PTR id) {
  Chain* chain = Find(window);
  if (chain == nullptr) return;
  for (Link& link : chain->links) {
    if (link.procedure == procedure && link.id == id) link.removed = true;
  }
  Settle(window, *chain);
}

LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Chain* chain = Find(window);
  if (chain == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return Pass(*chain, window, message, wParam, lParam);
}

}  // namespace velmora::win32
