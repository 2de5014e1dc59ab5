/*
 * Looks a text up under the lock, makes it unlocked on a miss, then locks again to store it.
 */
#include "ZireviDU/Core/Localization/LocalizedTextMemo.h"

namespace ZireviDU {

std::string LocalizedTextMemo::text(AppLanguage language, std::string_view key,
                                    const std::function<std::string(std::string_view)>& make)
{
    // The array never changes size, so this reference needs no lock; only the map's contents do.
    Texts& texts = texts_[static_cast<std::size_t>(language)];
    {
        const std::lock_guard lock(mutex_);
        const auto found = texts.find(key);
        if (found != texts.end()) {
            return found->second;
        }
    }
    std::string made = make(key);
    const std::lock_guard lock(mutex_);
    if (texts.size() >= capacity_) {
        texts.clear();
    }
    // If another thread stored the key meanwhile, its text stays and this caller still gets its
    // own.
    texts.try_emplace(std::string(key), made);
    return made;
}

std::size_t LocalizedTextMemo::size(AppLanguage language) const
{
    const std::lock_guard lock(mutex_);
    return texts_[static_cast<std::size_t>(language)].size();
}

}  // namespace ZireviDU
