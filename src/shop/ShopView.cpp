/*
 * Ties the close button's subscription to the panel's enabled time.
 */
#include "shop/ShopView.h"

void ShopView::OnEnable() {
    _onCloseButtonClicked = _closeButton->Clicked.Subscribe(this, &ShopView::OnCloseButtonClicked);
}

void ShopView::OnDisable() { _onCloseButtonClicked.Reset(); }
