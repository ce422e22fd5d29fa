/*
 * Turns each load, unload, play, stop, pause and resume into an AudioRequest appended to one list,
 * in call order. A small music state is kept beside the list so that isMusicPlaying can answer
 * without a device; it changes only through the four music calls. pathsOf and countOf filter the
 * list by kind.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {

using Kind = AudioRequest::Kind;

void RecordingAudioBackend::record(Kind kind, const std::string& path, unsigned id, EffectOptions options,
                                   std::size_t byteCount)
{
    _requests.push_back({kind, path, id, options, byteCount});
}

// Duplicates are kept, so two plays of one sound give its path twice. Kinds recorded without a
// path give empty strings.
std::vector<std::string> RecordingAudioBackend::pathsOf(Kind kind) const
{
    std::vector<std::string> paths;
    for (const AudioRequest& request : _requests) {
        if (request.kind == kind) {
            paths.push_back(request.path);
        }
    }
    return paths;
}

std::size_t RecordingAudioBackend::countOf(Kind kind) const
{
    return static_cast<std::size_t>(
        std::count_if(_requests.begin(), _requests.end(), [kind](const AudioRequest& r) { return r.kind == kind; }));
}

bool RecordingAudioBackend::loadMusic(const std::string& path, Data bytes)
{
    // Recorded before the answer, so a refused load still shows up. Only the size is kept; the
    // bytes go when the call returns.
    record(Kind::LoadMusic, path, 0, {}, bytes.getSize());
    return _acceptLoads;
}

bool RecordingAudioBackend::loadEffect(const std::string& path, Data bytes)
{
    record(Kind::LoadEffect, path, 0, {}, bytes.getSize());
    return _acceptLoads;
}

void RecordingAudioBackend::unloadEffect(const std::string& path)
{
    record(Kind::UnloadEffect, path);
}

// Does not check that the path was loaded: the request is recorded and the state becomes Playing
// even after a refused load.
void RecordingAudioBackend::playMusic(const std::string& path, bool loop)
{
    EffectOptions options;
    options.loop = loop;
    record(Kind::PlayMusic, path, 0, options);
    _musicState = MusicState::Playing;
}

void RecordingAudioBackend::stopMusic()
{
    record(Kind::StopMusic);
    _musicState = MusicState::Stopped;
}

void RecordingAudioBackend::pauseMusic()
{
    record(Kind::PauseMusic);
    // Only a playing track can become paused. Without this test, stop, pause, resume would end as
    // Playing with no track started.
    if (_musicState == MusicState::Playing) {
        _musicState = MusicState::Paused;
    }
}

void RecordingAudioBackend::resumeMusic()
{
    record(Kind::ResumeMusic);
    if (_musicState == MusicState::Paused) {
        _musicState = MusicState::Playing;
    }
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& path, const EffectOptions& options)
{
    record(Kind::PlayEffect, path, id, options);
}

void RecordingAudioBackend::stopEffect(unsigned id)
{
    // Effect calls after the play carry only the id; match it with the PlayEffect request to find
    // the path.
    record(Kind::StopEffect, {}, id);
}

void RecordingAudioBackend::pauseEffect(unsigned id)
{
    record(Kind::PauseEffect, {}, id);
}

void RecordingAudioBackend::resumeEffect(unsigned id)
{
    record(Kind::ResumeEffect, {}, id);
}

void RecordingAudioBackend::stopAllEffects()
{
    record(Kind::StopAllEffects);
}

void RecordingAudioBackend::pauseAllEffects()
{
    record(Kind::PauseAllEffects);
}

void RecordingAudioBackend::resumeAllEffects()
{
    record(Kind::ResumeAllEffects);
}

}  // namespace engine
