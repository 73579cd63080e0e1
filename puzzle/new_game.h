/*
 * Declares the calls that start, stop and scramble a game.
 */
#pragma once
void NewGame();
void StopGame();
void ShuffleBoard();
