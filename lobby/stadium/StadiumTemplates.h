#pragma once

// The carousel's two slot templates, "StadiumSlot" and "PersonalStadiumSlot"; registered once.
void RegisterStadiumTemplates();
