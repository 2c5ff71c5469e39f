#pragma once
// The drive model's tunables, read from a car template in assets/cars.json. CarController holds
// them as its own fields (it derives from this record), so every part of the game reads them by
// their m_ names and the builder sets them in one assignment. The defaults are the player car's.
#include "engine/math/Vector.h"
#include "game/vehicles/CarDriveType.h"
#include "game/vehicles/SpeedType.h"

namespace game {

struct DriveSettings {
    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    engine::Vector3 m_CentreOfMassOffset{0.0f, -0.45f, 0.0f};  // m from the car's root, in its own axes
    float m_MaximumSteerAngle = 30.0f;                         // degrees at full steering
    // 0..1: share of each step's change of heading that the velocity is turned by too
    // (0 leaves it to the tyres, 1 makes the car go where it points).
    float m_SteerHelper = 0.7f;
    // 0..1: how hard the drive torque is cut while a driven wheel spins (10 N m times this per
    // step), and how far below full torque it starts.
    float m_TractionControl = 0.5f;
    float m_FullTorqueOverAllWheels = 1400.0f;  // N m, shared by the driven wheels
    float m_ReverseTorque = 400.0f;             // N m per wheel at full footbrake when reversing
    float m_Downforce = 100.0f;                 // N per m/s of speed, pressing the car down
    SpeedType m_SpeedType = SpeedType::MPH;     // the unit of m_Topspeed
    float m_Topspeed = 60.0f;                   // in m_SpeedType units
    float m_RevRangeBoundary = 1.0f;            // 0..1: share of the rev range each gear starts from
    // Slip from which a tyre smokes and traction control cuts the torque: forward slip ratio
    // ((rim speed - ground speed) / ground speed), or sideways slip angle in rad.
    float m_SlipLimit = 0.35f;
    float m_BrakeTorque = 1000.0f;  // N m per wheel at full footbrake

    template <class V>
    void VisitFields(V& v) {
        v("driveType", m_CarDriveType,
          {{"FrontWheelDrive", CarDriveType::FrontWheelDrive},
           {"RearWheelDrive", CarDriveType::RearWheelDrive},
           {"FourWheelDrive", CarDriveType::FourWheelDrive}});
        v("centreOfMassOffset", m_CentreOfMassOffset);
        v("maximumSteerAngle", m_MaximumSteerAngle);
        v("steerHelper", m_SteerHelper);
        v("tractionControl", m_TractionControl);
        v("fullTorqueOverAllWheels", m_FullTorqueOverAllWheels);
        v("reverseTorque", m_ReverseTorque);
        v("downforce", m_Downforce);
        v("speedType", m_SpeedType, {{"MPH", SpeedType::MPH}, {"KPH", SpeedType::KPH}});
        v("topspeed", m_Topspeed);
        v("revRangeBoundary", m_RevRangeBoundary);
        v("slipLimit", m_SlipLimit);
        v("brakeTorque", m_BrakeTorque);
    }
};

}  // namespace game
