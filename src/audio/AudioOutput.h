#pragma once

#include <string>

namespace cv {

// Clips are named by their path under content/audio/ ("sfx/hunter_step.wav"); "" is no clip.

// A long-lived player with one clip at a time.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    // A different clip stops the source; the same clip changes nothing.
    virtual void setClip(const std::string& p_clip) = 0;
    virtual const std::string& clip() const = 0;
    // From the start of the clip; does nothing without a clip.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Keeps the position; resume() continues from it. Neither does anything on a stopped source.
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setVolume(float p_volume) = 0;
    virtual float volume() const = 0;
    // False while paused or stopped.
    virtual bool isPlaying() const = 0;
    virtual void setLoop(bool p_loop) = 0;
};

// MonsterLoop carries a monster's looping effect (the electric hum of a shock).
enum class AudioSourceRole { Music, TitleAmbience, HeartbeatAmbience, MonsterLoop };

// What the audio manager plays through: the platform mixer, or a recorder in tests and headless runs.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Loads a clip ahead of its first play; clips not prepared load on first use.
    virtual void prepare(const std::string& p_clip) = 0;
    // Plays the clip once on a temporary voice; any number overlap. Volumes above 1 play at full volume.
    virtual void playOneShot(const std::string& p_clip, float p_volume) = 0;
    // The same source for a role for as long as the output lives.
    virtual AudioSource& source(AudioSourceRole p_role) = 0;
};

} // namespace cv
