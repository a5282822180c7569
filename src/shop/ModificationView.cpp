/*
 * Holds the button subscription between enabling and disabling, and draws the states the presenter
 * picks.
 */
#include "shop/ModificationView.h"

void ModificationView::OnEnable() {
    _onBuyButtonClicked = _buyButton->Clicked.Subscribe(this, &ModificationView::OnBuyButtonClicked);
}

void ModificationView::OnDisable() { _onBuyButtonClicked.Reset(); }

void ModificationView::RenderPrice(int price) {
    _price->SetNumber(price);
    // Undoes an earlier RenderLocked, so a caller that wants the button off must lock after
    // rendering the price.
    if (!_buyButton->IsInteractable()) _buyButton->SetInteractable(true);
}

void ModificationView::RenderLocked() { _buyButton->SetInteractable(false); }

void ModificationView::RenderCompleted() {
    _price->SetText(kCompletedText);
    RenderLocked();
}

void ModificationView::OnBuyButtonClicked() { TryBuy.Raise(); }
