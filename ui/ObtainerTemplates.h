#pragma once

// Registers the reward fly-in's template "PopupObtainer" and its four token templates
// ("ObtainerGood_COIN", "ObtainerGood_GEM", "ObtainerGood_COST", "ObtainerGood_HOMEPLATE").
void RegisterObtainerTemplates();
