#pragma once
// The pictures of the exercise windows, kept in the program's library: each window that shows
// them calls this once before it uses them.
void InitExerciseResources();
