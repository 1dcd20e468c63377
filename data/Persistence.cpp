/*
 * Marks non-null root objects persistent and leaves null or parented ones alone.
 */
#include "data/Persistence.h"

#include "engine/GameObject.h"

void KeepAcrossSceneLoads(engine::GameObject* object) {
    if (object && !object->Parent()) engine::DontDestroyOnLoad(object);
}
