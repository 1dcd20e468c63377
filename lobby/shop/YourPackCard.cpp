/*
 * Sets the sprite before starting the clip; at the flight's end OnFinish hands over to the popup's
 * PlayGaugeAnim, if the popup still exists.
 */
#include "lobby/shop/YourPackCard.h"

#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Sprite.h"
#include "lobby/shop/PopupYourPackInfo.h"

void YourPackCard::SetSpriteAndPlay(const std::string& spriteName) {
    if (auto* s = _sprite.get()) s->SetSpriteName(spriteName);
    if (auto* a = _anim.get()) a->Play();
}

void YourPackCard::OnFinish() {
    if (auto* p = _popup.get()) p->PlayGaugeAnim();
}
