#pragma once

// Makes the field's tasks known to the tree loader by their class names (once; later calls do
// nothing).
void RegisterFieldTasks();
