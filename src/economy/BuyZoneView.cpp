/*
 * Passes the number straight to the text; hiding switches off the whole object.
 */
#include "economy/BuyZoneView.h"

#include "engine/core/GameObject.h"

void BuyZoneView::RenderText(int value) { _currentCost->SetNumber(value); }

void BuyZoneView::Hide() { GetGameObject().SetActive(false); }
