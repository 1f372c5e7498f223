/*
 * Turns the store's unsaved flag into at most one save per end of frame, with a timed wait after a
 * failure that a direct Flush() ignores.
 */
#include "platform/core/Prefs/PrefsAutoSave.h"

#include "platform/core/Prefs/PlayerPrefs.h"

namespace tanglo {

void PrefsAutoSave::OnEndOfFrame() {
    if (!PlayerPrefs::Store().HasUnsavedChanges()) return;
    const double now = _world.time().realtimeSinceStartup;
    if (_retryAt >= 0 && now < _retryAt) return;
    if (!Flush()) _retryAt = now + RetrySeconds;
}

bool PrefsAutoSave::Flush() {
    PrefsStore& store = PlayerPrefs::Store();
    if (!store.HasUnsavedChanges()) return true;
    // Counts attempts, failed ones included.
    ++_saves;
    if (!store.Save()) return false;
    _retryAt = -1;
    return true;
}

}  // namespace tanglo
