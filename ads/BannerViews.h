// What the two adapters that keep one banner view per placement do alike with those views.
#pragma once

#include <string_view>

#include "platform/log/Log.h"

namespace BannerViews {

// `views` maps placement names to banner views (AdmobBannerView, FANBannerView) held by unique_ptr.
template <class Map> auto* Find(const Map& views, std::string_view placement) {
    const auto it = views.find(placement);
    return it == views.end() ? nullptr : it->second.get();
}

template <class Map> bool IsLoaded(const Map& views, std::string_view placement) {
    const auto* view = Find(views, placement);
    return view && view->loaded;
}

// Shows a loaded banner where it already sits; anything else loads it there first.
template <class View, class ShowFn> void ShowAt(View* view, bool top, bool show, ShowFn showLoaded) {
    if (!view) return;
    if (view->loaded && view->top == top)
        showLoaded(*view);
    else
        view->CacheBanner(show, top);
}

// Every view, or only those of `placement` when one is given.
template <class Map> void Hide(Map& views, const char* logLine, std::string_view placement = {}) {
    for (auto& [name, view] : views)
        if (placement.empty() || view->placement == placement) {
            platform::LogDebug("%s", logLine);
            view->HideBanner();
        }
}

template <class Map> void Destroy(Map& views) {
    for (auto& [name, view] : views)
        view->DestroyBanner();
}

} // namespace BannerViews
