#pragma once

// Links the field animation into the match: the match scene builds the field under its UI root,
// the match's calls (play a tree, reset for a turn, a new side, runner records) reach the play
// director and the field holder, and the field's callbacks reach the match screen. Called once
// at start-up; calling it again changes nothing.
void LinkFieldToMatch();
