/*
 * Makes the ad view and the banner from their templates under one overlay object and keeps
 * references to all three. Each reference is checked for an object already being destroyed before
 * it is used again. Present hands the closed callback to the view, or answers false itself when it
 * can show no ad.
 */
#include "ui/PlaceholderAdPresenter.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Resources.h"
#include "engine/gui/Root.h"
#include "ui/PlaceholderAdTemplates.h"
#include "ui/PlaceholderAdView.h"

engine::GameObject* PlaceholderAdPresenter::Overlay() {
    // An overlay marked for destruction can still be reached through the reference, but anything
    // put under it would go with it, so a new one is made.
    if (auto* overlay = overlay_.get(); overlay && !overlay->IsDestroying()) return overlay;
    if (!engine::Engine::Current()) return nullptr;
    auto* overlay = engine::GameObject::Create("PlaceholderAdOverlay");
    overlay->AddComponent<gui::Root>();
    engine::DontDestroyOnLoad(overlay);
    overlay_ = overlay;
    return overlay;
}

void PlaceholderAdPresenter::Present(platform::AdKind kind, std::chrono::seconds countdown,
                                     std::function<void(bool)> closed) {
    if (View()) {
        // One ad at a time: the service never asks for a second, so this one closes unwatched.
        engine::Log::Warning("PlaceholderAdPresenter: an ad is already on screen");
        engine::MainThread::Post([closed = std::move(closed)] {
            if (closed) closed(false);
        });
        return;
    }
    engine::GameObject* overlay = Overlay();
    // A null overlay, a failed instantiation and an object without the view component all end in
    // the one error branch below.
    engine::GameObject* go = overlay ? engine::Resources::Instantiate(PlaceholderAdView::kTemplate, overlay) : nullptr;
    auto* view = go ? go->GetComponent<PlaceholderAdView>() : nullptr;
    if (!view) {
        engine::Log::Error("PlaceholderAdPresenter: the ad view cannot be made");
        if (go) engine::Destroy(go);
        // Posted, not called here, so the caller gets its answer after Present has returned.
        engine::MainThread::Post([closed = std::move(closed)] {
            if (closed) closed(false);
        });
        return;
    }
    // The callback now belongs to the view, which answers for it from here on.
    view->Begin(kind, static_cast<int>(countdown.count()), std::move(closed));
    view_ = view;
}

void PlaceholderAdPresenter::SetBannerVisible(bool visible) {
    auto* banner = banner_.get();
    if (banner && banner->IsDestroying()) banner = nullptr;
    if (!banner) {
        // Hiding a banner that was never built builds nothing.
        if (!visible) return;
        engine::GameObject* overlay = Overlay();
        banner = overlay ? engine::Resources::Instantiate(kPlaceholderAdBannerTemplate, overlay) : nullptr;
        if (!banner) {
            engine::Log::Error("PlaceholderAdPresenter: the banner cannot be made");
            return;
        }
        banner_ = banner;
    }
    // The template comes back inactive, so this call is also what first shows a new banner.
    banner->SetActive(visible);
}

PlaceholderAdView* PlaceholderAdPresenter::View() const {
    auto* view = view_.get();
    return view && !view->IsDestroying() ? view : nullptr;
}

bool PlaceholderAdPresenter::BannerVisible() const {
    auto* banner = banner_.get();
    return banner && !banner->IsDestroying() && banner->ActiveSelf();
}
