#pragma once

namespace veldra {

// The five readings of one calculation, in the window's field order.
struct WeatherReadings {
    double temperature;   // dry-bulb, degrees Celsius
    double humidity;      // relative, percent
    double windSpeed;     // average, km/h
    double daysSinceRain; // days
    double rainfall;      // millimetres
};

} // namespace veldra
