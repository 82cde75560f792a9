#pragma once

namespace cv {

// Scaled game time and real time since start, advanced by the frame loop (or by tests).
class Clock {
public:
    void advance(double p_realSeconds) {
        m_unscaledDeltaTime = p_realSeconds;
        m_deltaTime = p_realSeconds * m_timeScale;
        m_time += m_deltaTime;
        m_realTime += p_realSeconds;
        ++m_frameCount;
    }

    double time() const { return m_time; }
    double realTimeSinceStartup() const { return m_realTime; }
    double deltaTime() const { return m_deltaTime; }
    double unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double timeScale() const { return m_timeScale; }
    void setTimeScale(double p_scale) { m_timeScale = p_scale; }
    long frameCount() const { return m_frameCount; }

private:
    double m_time = 0.0;
    double m_realTime = 0.0;
    double m_deltaTime = 0.0;
    double m_unscaledDeltaTime = 0.0;
    double m_timeScale = 1.0;
    long m_frameCount = 0;
};

} // namespace cv
